#version 430 core

// The overlay image with its own alpha; the overlay pass blends it over the scene.

in vec2 texCoords;

out vec4 fragColor;

uniform sampler2D texture_diffuse1;

void main() { fragColor = texture(texture_diffuse1, texCoords); }
