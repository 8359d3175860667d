#version 430 core

// Scene surfaces on a software rasterizer, lit as modelLoading.frag lights the stone: the diffuse
// texture (unit 0) under the baked top-down lightmap (unit 1), a faint lamp at the player's eye and
// the lava lights' diffuse sum from the light volume (unit 2), which adds no highlights. With
// LIGHT_ATLAS defined, all of the light but the lamp comes from the light atlas (unit 1) instead.
// Reads no uniform but its samplers: bakedLight.vert hands over everything per triangle or vertex.

flat in vec3 surfaceNormal;
flat in vec3 albedoTint;
flat in float showNormals;
flat in vec3 normalColour;
in vec2 texCoords;
in vec3 toEye;
#ifdef LIGHT_ATLAS
in vec2 lightCoords;
flat in float lightScale;
#else
in float worldHeight;
in vec2 lightmapUv;
in vec3 volumeCoord;
flat in vec2 volumeDepthRange;
flat in float volumeScale;
#endif

out vec4 fragColor;

uniform sampler2D texture_diffuse1;
#ifdef LIGHT_ATLAS
uniform sampler2D lightAtlas;
#else
uniform sampler2D lightmapTexture;
uniform sampler3D lightVolume;
#endif

const float LIGHTMAP_GAIN = 0.95;
const float AMBIENT_FLOOR = 0.04;

void main() {
    vec3 n = surfaceNormal;
    float eyeDistanceSquared = dot(toEye, toEye);
    float inverseEyeDistance = inversesqrt(max(eyeDistanceSquared, 1e-8));
    float eyeDistance = eyeDistanceSquared * inverseEyeDistance;
    vec3 v = toEye * inverseEyeDistance;

    vec3 albedo = texture(texture_diffuse1, texCoords).rgb * albedoTint;

#ifdef LIGHT_ATLAS
    // The atlas holds the light over its scale.
    vec3 still = texture(lightAtlas, lightCoords).rgb;
    vec3 light = still * still * lightScale;
#else
    vec3 baked = texture(lightmapTexture, lightmapUv).rgb;
    // The baked lava glow is a strong orange; keep its brightness but only part of its saturation,
    // so the stone stays stone and the point lights paint the hot spots near the pools.
    baked = mix(vec3(max(baked.r, max(baked.g, baked.b))), baked, 0.5);
    // The map is flat, so walls get a little height cue: darker at their foot, a touch under the roof.
    float wall = 1.0 - abs(n.y);
    float heightShade = mix(1.0, mix(0.6, 1.0, smoothstep(0.0, 1.6, worldHeight)) *
                                     mix(1.0, 0.6, smoothstep(3.0, 6.0, worldHeight)), wall);
    vec3 light = baked * LIGHTMAP_GAIN * heightShade + AMBIENT_FLOOR;
#endif

    // The player's lamp: keeps near surfaces readable and gives depth in long corridors.
    float facing = max(dot(n, v), 0.0);
    light += vec3(0.4, 0.37, 0.3) * facing / (1.0 + 0.05 * eyeDistanceSquared);

    // Bright, saturated albedo gets metallic highlights; stone and wood stay matte. Whole powers by
    // repeated squaring: a software rasterizer evaluates pow() as exp2(y * log2(x)).
    float luminance = dot(albedo, vec3(0.299, 0.587, 0.114));
    float luminance2 = luminance * luminance;
    float shine = luminance2 * luminance2 * 3.0;
    float facing2 = facing * facing;
    float facing4 = facing2 * facing2;
    float facing8 = facing4 * facing4;
    vec3 specular = vec3(facing8 * facing8 * facing8) * 0.6 * shine;

#ifndef LIGHT_ATLAS
    // The volume holds the square root of the light over its scale.
    vec3 encoded = texture(lightVolume, vec3(volumeCoord.xy, clamp(volumeCoord.z, volumeDepthRange.x, volumeDepthRange.y))).rgb;
    light += encoded * encoded * volumeScale;
#endif

    vec3 colour = albedo * light + specular * mix(vec3(1.0), albedo, 0.6);
    // Distant corridors fade into the dark.
    float fog = 1.0 - exp(-max(eyeDistance - 6.0, 0.0) * 0.05);
    colour = mix(colour, vec3(0.02, 0.018, 0.015), fog);
    fragColor = vec4(showNormals > 0.5 ? normalColour : colour, 1.0);
}
