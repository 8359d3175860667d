#version 330 core
// The world-space normal mapped from [-1, 1] to [0, 1].
in vec3 worldNormal;
out vec4 fragColor;
void main() {
    fragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 1.0);
}
