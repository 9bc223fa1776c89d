older layout placeholder: menu/frame_019
