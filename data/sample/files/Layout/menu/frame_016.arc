older layout placeholder: menu/frame_016
