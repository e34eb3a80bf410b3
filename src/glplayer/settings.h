// The settings of the OpenGL player's scene that its main window holds and the dialog 环境设置
// edits: red, green and blue in 0..1 of the background (the scene's clear colour), of the faces
// drawn translucent and of solids of revolution whose own colour is black, and the strength of the
// scene light (the red, green and blue of its diffuse and specular parts).
#pragma once

namespace glplayer {

struct SceneSettings {
  float backColor[3];
  float transparentColor[3];
  float solidColor[3];
  float lightLevel;
};

}  // namespace glplayer
