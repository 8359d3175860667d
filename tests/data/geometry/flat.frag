#version 330 core
// Declares only one of the material's two parameters.
uniform vec3 materialCoefficients;
out vec4 fragColor;
void main() {
    fragColor = vec4(materialCoefficients, 1.0);
}
