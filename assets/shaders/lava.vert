#version 430 core

// Lava pool surface; "model" places one pool (drawn seven times with different matrices).

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 worldPosition;
out vec3 worldNormal;

// Equal to the depth pre-pass position, bit for bit.
invariant gl_Position;

void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(transpose(inverse(model))) * aNormal;
    gl_Position = projection * view * world;
}
