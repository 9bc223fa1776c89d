older layout placeholder: ic/iconlayout
