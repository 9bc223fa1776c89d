older layout placeholder: menu/frame_027
