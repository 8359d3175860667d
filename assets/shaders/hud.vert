#version 430 core

// Screen overlays: positions are already in normalized device coordinates.

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoords;

out vec2 texCoords;

void main() {
    texCoords = aTexCoords;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
