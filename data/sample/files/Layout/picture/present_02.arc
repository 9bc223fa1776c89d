older layout placeholder: picture/present_02
