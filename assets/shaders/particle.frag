#version 430 core

in vec4 sparkColor;

out vec4 fragColor;

void main() { fragColor = sparkColor; }
