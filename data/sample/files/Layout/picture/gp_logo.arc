older layout placeholder: picture/gp_logo
