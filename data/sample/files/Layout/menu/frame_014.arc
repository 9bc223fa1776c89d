older layout placeholder: menu/frame_014
