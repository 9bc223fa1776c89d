older layout placeholder: menu/frame_036
