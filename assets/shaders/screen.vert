#version 430 core

// The TV on a software rasterizer: the screen shows the current video frame at its own colours
// behind a thin dark bezel, as modelLoading.frag shows it, without the lighting that the screen
// never uses. The gain and the normals switch are handed on per triangle, so the fragment shader
// reads no uniform (llvmpipe loads a fragment shader's uniforms lane by lane).
//
// Positions in the model file's coordinates; "model" takes them to world space, "view" and
// "projection" to clip space.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoords;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform bool draw_normals;
// Screen gain; 2 shows the frame at its own colours.
uniform float brightness;

out vec2 texCoords;
out vec3 normalColour;
flat out float showNormals;
flat out float gain;

void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose keeps normals perpendicular under the TV's non-uniform scale.
    normalColour = normalize(mat3(transpose(inverse(model))) * aNormal) * 0.5 + 0.5;
    showNormals = draw_normals ? 1.0 : 0.0;
    gain = brightness * 0.5;
    texCoords = aTexCoords;
    gl_Position = projection * view * world;
}
