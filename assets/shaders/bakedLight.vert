#version 430 core

// Scene surfaces on a software rasterizer: the maze, the roof, the door and the crate, all boxes and
// planes square to the world's axes under rigid model matrices, lit as modelLoading.frag lights them
// (see there for the lighting itself) but with the lava lights' diffuse sum read from the light
// volume (see LightVolume for its layout), and without the lights' highlights.
//
// Built with LIGHT_ATLAS defined for what never moves (the maze and the roof): then all the light
// that never changes (lightmap, height shade, ambient, the lava lights) comes from the light atlas
// (see LightAtlas), one texel fetch, at the coordinates of attribute 3.
//
// Everything that is constant over a triangle or changes linearly across it is worked out here, per
// vertex, so the fragment shader reads no uniform at all: Mesa's llvmpipe loads a fragment shader's
// uniforms lane by lane, with a bounds check each, at a cost of dozens of instructions per value and
// eight pixels. The results are the same: a face's normal is constant, which side of a plane the eye
// is on is too, and positions, the eye vector and texture coordinates change linearly across a
// triangle, so interpolating them gives what the fragment shader would have computed.
//
// Positions in the model file's coordinates; "model" takes them to world space (metres, y up), "view"
// and "projection" to clip space.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoords;
#ifdef LIGHT_ATLAS
layout(location = 3) in vec2 aLightCoords;
#endif

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform bool draw_normals;

#ifdef LIGHT_ATLAS
uniform float lightAtlasScale;
#else
uniform vec3 lightVolumeOrigin;
uniform float lightVolumeSpacing;
uniform ivec3 lightVolumeSamples;
uniform float lightVolumeScale;
#endif

// The world normal turned towards the eye, and the floor or roof tint of the stone.
flat out vec3 surfaceNormal;
flat out vec3 albedoTint;
// 1 while the normals are shown: the fragment is then normalColour.
flat out float showNormals;
flat out vec3 normalColour;
out vec2 texCoords;
// From the surface to the eye, world metres.
out vec3 toEye;
#ifdef LIGHT_ATLAS
out vec2 lightCoords;
flat out float lightScale;
#else
out float worldHeight;
// Where the lightmap is read: just off the surface, in the lightmap's [0, 1] square.
out vec2 lightmapUv;
// Texture coordinates in the light volume; the third is clamped to volumeDepthRange per fragment so
// the filter stays within the face's samples.
out vec3 volumeCoord;
flat out vec2 volumeDepthRange;
flat out float volumeScale;
#endif

// The lightmap is a top-down picture of the world square x, z in [-32, 32] m.
const float LIGHTMAP_HALF_EXTENT = 32.0;
// Looked up just off the surface so walls read the light of the floor in front of them.
const float LIGHTMAP_NUDGE = 0.05;

void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(transpose(inverse(model))) * aNormal);
    showNormals = draw_normals ? 1.0 : 0.0;
    normalColour = n * 0.5 + 0.5;

    // Eye position in world space from the rigid view matrix.
    vec3 eye = -transpose(mat3(view)) * view[3].xyz;
    toEye = eye - world.xyz;
    // Thin surfaces (the roof's underside, planes) are lit on the side the player sees.
    if (dot(n, toEye) < 0.0) {
        n = -n;
    }
    surfaceNormal = n;
    // Floor and roof share the walls' stone; worn, dusty flagstones below and sooty vaulting above
    // set them apart.
    albedoTint = n.y > 0.5 ? vec3(0.9, 0.82, 0.7) : (n.y < -0.5 ? vec3(0.5, 0.5, 0.55) : vec3(1.0));

    texCoords = aTexCoords;
#ifdef LIGHT_ATLAS
    lightCoords = aLightCoords;
    lightScale = lightAtlasScale;
#else
    worldHeight = world.y;
    lightmapUv = ((world.xyz + n * LIGHTMAP_NUDGE).xz + LIGHTMAP_HALF_EXTENT) / (2.0 * LIGHTMAP_HALF_EXTENT);

    // The volume's face for this normal: +x, -x, +y, -y, +z, -z.
    vec3 a = abs(n);
    int face = a.x >= a.y && a.x >= a.z ? (n.x > 0.0 ? 0 : 1) : (a.y >= a.z ? (n.y > 0.0 ? 2 : 3) : (n.z > 0.0 ? 4 : 5));
    vec3 g = (world.xyz - lightVolumeOrigin) / lightVolumeSpacing;
    vec3 size = vec3(lightVolumeSamples);
    float layers = 6.0 * size.y;
    volumeCoord = vec3((g.x + 0.5) / size.x, (g.z + 0.5) / size.z, (float(face) * size.y + g.y + 0.5) / layers);
    volumeDepthRange = vec2(float(face) * size.y + 0.5, float(face) * size.y + size.y - 0.5) / layers;
    volumeScale = lightVolumeScale;
#endif

    gl_Position = projection * view * world;
}
