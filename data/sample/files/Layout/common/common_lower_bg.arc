older layout placeholder: common/common_lower_bg
