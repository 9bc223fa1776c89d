older layout placeholder: menu/frame_058
