older layout placeholder: picture/battle_start
