older layout placeholder: menu/frame_013
