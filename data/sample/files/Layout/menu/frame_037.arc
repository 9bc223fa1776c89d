older layout placeholder: menu/frame_037
