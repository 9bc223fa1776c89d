Lens flare layout placeholder: the lens flare reads this file and counts its users; nothing draws from it.
