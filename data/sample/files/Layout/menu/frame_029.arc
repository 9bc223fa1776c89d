older layout placeholder: menu/frame_029
