older layout placeholder: menu/frame_018
