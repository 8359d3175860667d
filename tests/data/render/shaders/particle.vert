#version 430 core
layout(location = 0) in vec3 segmentVertex;
layout(location = 1) in vec3 particlePosition;
layout(location = 2) in vec4 particleColor;
uniform vec3 particleOrigin;
uniform mat4 view;
uniform mat4 projection;
out vec4 color;
void main() {
    color = particleColor;
    gl_Position = projection * view * vec4(particleOrigin + particlePosition + segmentVertex, 1.0);
}
