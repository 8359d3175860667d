#version 430 core
uniform vec3 tint;
uniform float brightness;
uniform bool enabled;
out vec4 color;
void main() {
    color = enabled ? vec4(tint * brightness, 1.0) : vec4(0.0);
}
