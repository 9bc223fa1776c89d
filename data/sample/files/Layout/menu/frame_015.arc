older layout placeholder: menu/frame_015
