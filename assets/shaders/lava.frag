#version 430 core

// Molten lava: the texture flows and churns with "time" (seconds) and glows on its own; the pools'
// point lights add a hot sheen. Texture coordinates come from world x and z (metres), so every pool,
// turned or not, flows at the same scale and neighbouring pools never show a seam.

in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColor;

uniform sampler2D texture_diffuse1;
uniform float time;
uniform bool draw_normals;

const int MAX_POINT_LIGHTS = 8;
uniform int numLights;
uniform vec3 pointL_color[MAX_POINT_LIGHTS];
uniform vec3 pointL_position[MAX_POINT_LIGHTS];
uniform vec3 pointL_attenuation[MAX_POINT_LIGHTS];

#ifdef LIGHT_VOLUME
// Built with LIGHT_VOLUME defined on a software rasterizer: the pools are flat and face up, so the
// lights' diffuse sum comes from the upward face of the scene's light volume (see modelLoading.frag
// for its layout) instead of a loop over the lights.
uniform sampler3D lightVolume;
uniform vec3 lightVolumeOrigin;
uniform float lightVolumeSpacing;
uniform ivec3 lightVolumeSamples;
uniform float lightVolumeScale;
const float UP_FACE = 2.0;
#endif

// One texture repeat every 4 m: crust plates about 0.7 m across.
const float TEXTURE_SCALE = 0.25;

void main() {
    vec3 n = normalize(worldNormal);
    if (draw_normals) {
        fragColor = vec4(n * 0.5 + 0.5, 1.0);
        return;
    }

    vec2 base = worldPosition.xz * TEXTURE_SCALE;
    // Two layers drift in different directions under a slow wobble; the brighter one wins, so hot
    // seams seem to open and close.
    vec2 wobble = 0.035 * vec2(sin(base.y * 6.0 + time * 0.9), cos(base.x * 6.0 + time * 0.7));
    vec3 layerA = texture(texture_diffuse1, base + wobble + time * vec2(0.021, 0.012)).rgb;
    vec3 layerB = texture(texture_diffuse1, base * 1.63 - wobble + time * vec2(-0.014, 0.025)).rgb;
    vec3 molten = max(layerA, layerB * 0.7);

    // Slow breathing glow, travelling across the pool.
    float pulse = 0.82 + 0.18 * sin(time * 2.1 + worldPosition.x * 0.8 + worldPosition.z * 0.5);
    // Even the crust glows a dull red from below.
    vec3 colour = max(molten * pulse, vec3(0.32, 0.06, 0.01) * pulse);

#ifdef LIGHT_VOLUME
    vec3 g = (worldPosition - lightVolumeOrigin) / lightVolumeSpacing;
    vec3 size = vec3(lightVolumeSamples);
    float y = clamp(g.y, 0.0, size.y - 1.0);
    vec3 uvw = vec3((g.x + 0.5) / size.x, (g.z + 0.5) / size.z, (UP_FACE * size.y + y + 0.5) / (6.0 * size.y));
    vec3 encoded = texture(lightVolume, uvw).rgb;
    colour += molten * encoded * encoded * (lightVolumeScale * 0.5);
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
