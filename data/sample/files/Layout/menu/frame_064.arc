older layout placeholder: menu/frame_064
