#version 430 core

// The TV's picture (unit 0) on a software rasterizer; see screen.vert.

in vec2 texCoords;
in vec3 normalColour;
flat in float showNormals;
flat in float gain;

out vec4 fragColor;

uniform sampler2D videoTexture;

void main() {
    // A thin dark bezel, 2.5% of the screen's width and height, frames the picture against the stone.
    vec2 border = min(texCoords, 1.0 - texCoords);
    vec3 picture = min(border.x, border.y) < 0.025 ? vec3(0.04, 0.04, 0.045)
                                                   : texture(videoTexture, texCoords).rgb * gain;
    fragColor = vec4(showNormals > 0.5 ? normalColour : picture, 1.0);
}
