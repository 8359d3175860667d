#version 430 core

// Lava pool surface; "model" places one pool (drawn seven times with different matrices).
//
// Built with LIGHT_VOLUME defined on a software rasterizer: then the values that are the same for
// every pixel (the flow's offsets and phases, the normals switch) and the light volume's texture
// coordinates, which change linearly across the flat pool, are worked out here, so the fragment
// shader reads no uniform; llvmpipe loads a fragment shader's uniforms lane by lane, at a cost of
// dozens of instructions per value and eight pixels. The pool's light is the volume's upward face (see
// modelLoading.frag and LightVolume for its layout).

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 worldPosition;
out vec3 worldNormal;

// Invariant, so that the position is worked out the same way, bit for bit, wherever these models are
// drawn: the designed frames stay exactly as they were.
invariant gl_Position;

#ifdef LIGHT_VOLUME
uniform float time;
uniform bool draw_normals;
uniform vec3 lightVolumeOrigin;
uniform float lightVolumeSpacing;
uniform ivec3 lightVolumeSamples;
uniform float lightVolumeScale;

// The two texture layers' drift (xy, zw) and the wobble's and the glow's phases, as lava.frag
// computes them from "time".
flat out vec4 layerDrift;
flat out vec3 phases;
flat out float showNormals;
// Texture coordinates in the volume's upward face, the third clamped per fragment to
// volumeDepthRange; volumeGain scales the decoded light.
out vec3 volumeCoord;
flat out vec2 volumeDepthRange;
flat out float volumeGain;
const float UP_FACE = 2.0;
#endif

void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(transpose(inverse(model))) * aNormal;
#ifdef LIGHT_VOLUME
    layerDrift = vec4(time * vec2(0.021, 0.012), time * vec2(-0.014, 0.025));
    phases = vec3(time * 0.9, time * 0.7, time * 2.1);
    showNormals = draw_normals ? 1.0 : 0.0;
    vec3 g = (world.xyz - lightVolumeOrigin) / lightVolumeSpacing;
    vec3 size = vec3(lightVolumeSamples);
    float layers = 6.0 * size.y;
    volumeCoord = vec3((g.x + 0.5) / size.x, (g.z + 0.5) / size.z, (UP_FACE * size.y + g.y + 0.5) / layers);
    volumeDepthRange = vec2(UP_FACE * size.y + 0.5, UP_FACE * size.y + size.y - 0.5) / layers;
    volumeGain = lightVolumeScale * 0.5;
#endif
    gl_Position = projection * view * world;
}
