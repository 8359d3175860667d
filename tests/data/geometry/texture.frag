#version 330 core
uniform sampler2D diffuseTexture;
in vec2 texCoord;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(diffuseTexture, texCoord).rgb, 1.0);
}
