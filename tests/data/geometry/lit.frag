#version 330 core
uniform vec3 materialCoefficients;
uniform float specularAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(materialCoefficients * specularAlpha, 1.0);
}
