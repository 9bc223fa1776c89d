older layout placeholder: menu/frame_020
