#version 430 core

// Molten lava: the texture flows and churns with "time" (seconds) and glows on its own; the pools'
// point lights add a hot sheen. Texture coordinates come from world x and z (metres), so every pool,
// turned or not, flows at the same scale and neighbouring pools never show a seam.

in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColor;

uniform sampler2D texture_diffuse1;

#ifdef LIGHT_VOLUME
// Built with LIGHT_VOLUME defined on a software rasterizer: the pools are flat and face up, so the
// lights' diffuse sum comes from the upward face of the scene's light volume instead of a loop over
// the lights, and lava.vert hands over what would otherwise be read from uniforms.
flat in vec4 layerDrift;
flat in vec3 phases;
flat in float showNormals;
in vec3 volumeCoord;
flat in vec2 volumeDepthRange;
flat in float volumeGain;
uniform sampler3D lightVolume;
#else
uniform float time;
uniform bool draw_normals;

const int MAX_POINT_LIGHTS = 8;
uniform int numLights;
uniform vec3 pointL_color[MAX_POINT_LIGHTS];
uniform vec3 pointL_position[MAX_POINT_LIGHTS];
uniform vec3 pointL_attenuation[MAX_POINT_LIGHTS];
#endif

// One texture repeat every 4 m: crust plates about 0.7 m across.
const float TEXTURE_SCALE = 0.25;

void main() {
    vec3 n = normalize(worldNormal);
#ifdef LIGHT_VOLUME
    vec2 driftA = layerDrift.xy;
    vec2 driftB = layerDrift.zw;
    vec3 phase = phases;
#else
    if (draw_normals) {
        fragColor = vec4(n * 0.5 + 0.5, 1.0);
        return;
    }
    vec2 driftA = time * vec2(0.021, 0.012);
    vec2 driftB = time * vec2(-0.014, 0.025);
    vec3 phase = vec3(time * 0.9, time * 0.7, time * 2.1);
#endif

    vec2 base = worldPosition.xz * TEXTURE_SCALE;
    // Two layers drift in different directions under a slow wobble; the brighter one wins, so hot
    // seams seem to open and close.
    vec2 wobble = 0.035 * vec2(sin(base.y * 6.0 + phase.x), cos(base.x * 6.0 + phase.y));
    vec3 layerA = texture(texture_diffuse1, base + wobble + driftA).rgb;
    vec3 layerB = texture(texture_diffuse1, base * 1.63 - wobble + driftB).rgb;
    vec3 molten = max(layerA, layerB * 0.7);

    // Slow breathing glow, travelling across the pool.
    float pulse = 0.82 + 0.18 * sin(phase.z + worldPosition.x * 0.8 + worldPosition.z * 0.5);
    // Even the crust glows a dull red from below.
    vec3 colour = max(molten * pulse, vec3(0.32, 0.06, 0.01) * pulse);

#ifdef LIGHT_VOLUME
    vec3 encoded = texture(lightVolume, vec3(volumeCoord.xy, clamp(volumeCoord.z, volumeDepthRange.x, volumeDepthRange.y))).rgb;
    colour += molten * encoded * encoded * volumeGain;
    colour = showNormals > 0.5 ? n * 0.5 + 0.5 : colour;
#else
    int count = min(numLights, MAX_POINT_LIGHTS);
    for (int i = 0; i < count; ++i) {
        vec3 toLight = pointL_position[i] - worldPosition;
        float d = length(toLight);
        vec3 k = pointL_attenuation[i];
        float attenuation = 1.0 / max(k.x + k.y * d + k.z * d * d, 1e-4);
        colour += pointL_color[i] * molten * max(dot(n, toLight / max(d, 1e-4)), 0.0) * attenuation * 0.5;
    }
#endif
    fragColor = vec4(colour, 1.0);
}
