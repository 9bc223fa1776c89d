older layout placeholder: menu/monster_formation_003
