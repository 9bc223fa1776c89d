older layout placeholder: menu/bar_select_006
