older layout placeholder: menu/bar_select_001
