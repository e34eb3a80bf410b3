// The four settings of the OpenGL player's scene that 环境设置 edits: colours as red, green, blue
// in 0..1, the light's strength. The main window holds them; the dialog reads and writes them.
#pragma once

namespace glplayer {

struct SceneSettings {
  float glBackColor[3] = {0, 0, 0};         // the background (the frame's clear colour)
  float glTransparentColor[3] = {0, 0, 1};  // faces that are not filled, drawn translucent
  float glSolidColor[3] = {0, 0, 1};        // spheres and solids whose own colour is black
  float glLightLevel = 0.3f;                // the light's diffuse and specular strength
};

}  // namespace glplayer
