/*
 * Holds three texts that fit together: a scene in a loose JSON with unquoted keys, a particle
 * property list and a tile map in XML. The scene's Particle node asks for fx.plist and fx.png, and
 * its TileMap node for map.tmx; the particle text and the map's tileset name fx.png as well, so
 * one picture serves both. A file name changed in one text must be changed in the others and in
 * whatever writes the files. The constants are inline, so several sources can include the header
 * and share one definition of each.
 */
#pragma once

// A scene with a node of every kind the reader builds, clips and colliders: the valid file
// whose bits the fuzz target flips, and a seed of its corpus. Its particle description, tile
// map and their pictures are written by the fuzz target once (kParticle, kTileMap).
namespace creatorfuzz {

// A raw string: quotes need no escapes, but a closing parenthesis followed at once by a quote
// would end it early. A plain Node keeps its name and size directly in object, the other kinds
// under object.node. ToggleGroup and PageView carry their items in toggles and pages, not in
// children. Names must agree within the text: defaultClip "c" is the clip's name, the curve's path
// "child" is the node under anim, and win.png matches its spriteFrames entry. That entry's
// centerRect runs from 4 to 4 + 8 = 12, so the picture must be at least 12 by 12 to contain it.
inline constexpr const char* kKindsScene = R"({
  version: "fuzz",
  designResolution: { width: 1136, height: 640 },
  resolutionFitHeight: true,
  spriteFrames: [ { frameName: "win.png", centerRect: { x: 4, y: 4, width: 8, height: 8 } } ],
  root: { object_type: "Node", object: { name: "root", contentSize: { width: 1136, height: 640 } }, children: [
    { object_type: "Node", object: { name: "memo" }, children: [] },
    { object_type: "Sprite", object: { node: { name: "tiled", contentSize: { width: 50, height: 25 } },
        spriteFrameName: "a/tile.png", spriteType: 2 }, children: [] },
    { object_type: "Sprite", object: { node: { name: "sliced" }, spriteFrameName: "win.png", spriteType: 1 },
      children: [] },
    { object_type: "Label", object: { node: { name: "sys" }, labelText: "text", fontName: "Arial", fontSize: 20,
        overflow: 2, enableWrap: true }, children: [] },
    { object_type: "Label", object: { node: { name: "ttf" }, labelText: "text", fontSize: 20, fontType: 2 },
      children: [] },
    { object_type: "Button", object: { node: { name: "btn", contentSize: { width: 60, height: 20 } },
        transition: 3, zoomScale: 1.1, spriteFrameNormal: "tile.png" }, children: [
      { object_type: "Label", object: { node: { name: "title" }, labelText: "OK", fontName: "Arial" }, children: [] } ] },
    { object_type: "ProgressBar", object: { node: { name: "bar" }, percent: 50, barType: 1, reverse: true },
      children: [] },
    { object_type: "ScrollView", object: { node: { name: "sv", anchorPoint: { x: 0, y: 1 },
        contentSize: { width: 100, height: 100 } }, direction: 3, bounceEnabled: true,
        innerContainerSize: { width: 200, height: 300 } }, children: [
      { object_type: "Node", object: { name: "item", position: { x: 1, y: 2 } }, children: [] } ] },
    { object_type: "EditBox", object: { node: { name: "edit", contentSize: { width: 100, height: 30 } },
        backgroundImage: "tile.png", fontColor: { r: 1, g: 2, b: 3 }, placeholder: "p",
        placeholderFontColor: { r: 4, g: 5, b: 6 }, maxLength: 4, text: "t" }, children: [] },
    { object_type: "RichText", object: { node: { name: "rich" }, text: "<font size='20'>a</font>b", fontSize: 20,
        maxLineWidth: 100 }, children: [] },
    { object_type: "VideoPlayer", object: { node: { name: "video" }, url: "v.mp4", isLocal: true }, children: [] },
    { object_type: "WebView", object: { node: { name: "web" }, url: "about:blank" }, children: [] },
    { object_type: "Slider", object: { node: { name: "slider" }, percent: 20 }, children: [] },
    { object_type: "Toggle", object: { node: { name: "toggle" }, isChecked: true, uncheckWhenDisabled: true },
      children: [] },
    { object_type: "ToggleGroup", object: { node: { name: "group" }, toggles: [ { node: { name: "r0" } } ] },
      children: [] },
    { object_type: "PageView", object: { node: { name: "pages", contentSize: { width: 100, height: 50 } },
        indicator: { spriteFrame: "tile.png", isSpriteFrame: true, positionAnchor: { x: 0.5, y: 0 } },
        background: { image: "tile.png", isSpriteFrame: true },
        pages: [ { node: { name: "p0" }, texture: "tile.png", isSpriteFrame: true } ] }, children: [] },
    { object_type: "Mask", object: { node: { name: "m0", contentSize: { width: 10, height: 10 } } }, children: [] },
    { object_type: "Mask", object: { node: { name: "m1", contentSize: { width: 10, height: 10 } }, maskType: 1,
        segments: 16 }, children: [] },
    { object_type: "Mask", object: { node: { name: "m2" }, maskType: 2, spriteFrame: "tile.png" }, children: [] },
    { object_type: "DragonBones", object: { node: { name: "bones" } }, children: [] },
    { object_type: "Particle", object: { node: { name: "fx" }, particleFilename: "fx.plist",
        texturePath: "fx.png" }, children: [] },
    { object_type: "TileMap", object: { node: { name: "map" }, tmxFilename: "map.tmx",
        desiredContentSize: { width: 10, height: 10 } }, children: [] },
    { object_type: "Node", object: { name: "anim", groupIndex: 1,
        colliders: [ { type: 0, offset: { x: 0, y: 0 }, size: { width: 1, height: 1 } },
                     { type: 1, offset: { x: 0, y: 0 }, points: [ { x: 0, y: 0 }, { x: 1, y: 0 } ] },
                     { type: 2, offset: { x: 0, y: 0 }, radius: 2 } ],
        animations: { playOnLoad: true, defaultClip: "c", clips: [ { name: "c", duration: 1, curves: [
          { path: "child", properties: { position: [ { frame: 0, value: { x: 0, y: 0 } } ],
              color: [ { frame: 0, value: { r: 0, g: 0, b: 0 } } ], opacity: [ { frame: 1, value: 0 } ] } } ] } ] } },
      children: [ { object_type: "Node", object: { name: "child" }, children: [] } ] }
  ] }
})";

// Adjacent literals join into one string, with no line breaks between the keys. The dict is a flat
// run of key and value pairs, so a key and its value must be added or dropped together.
// textureFileName repeats the texturePath of the scene's fx node.
inline constexpr const char* kParticle =
    "<plist><dict><key>maxParticles</key><integer>8</integer><key>duration</key><real>0.5</real>"
    "<key>particleLifespan</key><real>1</real><key>speed</key><real>10</real>"
    "<key>textureFileName</key><string>fx.png</string></dict></plist>";

// The sizes must agree: 3 by 2 cells need six numbers in the csv. A 16 by 16 picture cut into 16
// by 8 tiles gives one column of two, numbered from firstgid 1, so 1 and 2 are the valid tiles and
// 0 leaves a cell empty. Each row therefore reads tile 1, tile 2, empty.
inline constexpr const char* kTileMap =
    "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"3\" height=\"2\" "
    "tilewidth=\"16\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"g\"><image source=\"fx.png\" width=\"16\" "
    "height=\"16\"/></tileset><layer name=\"a\"><data encoding=\"csv\">1,2,0,1,2,0</data></layer></map>";

}  // namespace creatorfuzz
