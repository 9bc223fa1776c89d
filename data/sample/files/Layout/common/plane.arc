older layout placeholder: common/plane
