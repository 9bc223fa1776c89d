older layout placeholder: menu/frame_005
