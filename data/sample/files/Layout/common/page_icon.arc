older layout placeholder: common/page_icon
