older layout placeholder: menu/frame_012
