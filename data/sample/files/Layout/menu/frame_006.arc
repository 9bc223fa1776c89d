older layout placeholder: menu/frame_006
