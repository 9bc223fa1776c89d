older layout placeholder: menu/frame_026
