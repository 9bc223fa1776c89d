older layout placeholder: menu/plate_text_004
