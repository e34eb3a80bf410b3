// The widget of a GL view: a QOpenGLWidget that stands behind the control as its surface. Only
// src/platform/qt includes it.
#pragma once
#include <QWidget>

#include "platform/gl/glview.h"
#include "platform/qt/host_impl.h"

namespace qthost {

class View;

// Makes the GL widget of `control` as a child of `parent`. When no suitable context can be made
// (a platform without OpenGL, such as Qt's offscreen one, or a format without 8-bit colour or a
// 24-bit depth buffer) it makes none: the control gets a failed surface that says why, and
// nullptr comes back, so that the caller gives it a plain widget that still takes the mouse.
View* MakeGLView(HostImpl& host, gl::TGLView& control, QWidget* parent);

}  // namespace qthost
