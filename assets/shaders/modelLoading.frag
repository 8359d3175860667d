#version 430 core

// Lighting of the scene models: the diffuse texture (unit 0) lit by the baked top-down lightmap
// (unit 1), a faint lamp at the player's eye, and the lava pools' point lights. The TV instead shows
// the current video frame (also on unit 0) as a glowing screen.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoords;

out vec4 fragColor;

uniform mat4 view;
uniform sampler2D texture_diffuse1;
uniform sampler2D lightmapTexture;
uniform sampler2D videoTexture;
uniform bool useVideoTexture;
uniform bool draw_normals;
// Screen gain of the TV; 0 until the first TV draw sets it, so it must touch the video only.
uniform float brightness;

// The game sends one light per lava pool (seven); the array leaves a spare slot.
const int MAX_POINT_LIGHTS = 8;
uniform int numLights;
uniform vec3 pointL_color[MAX_POINT_LIGHTS];
uniform vec3 pointL_position[MAX_POINT_LIGHTS];
// (constant, linear, quadratic): intensity = 1 / (c + l * d + q * d * d), d in metres.
uniform vec3 pointL_attenuation[MAX_POINT_LIGHTS];

// The lightmap is a top-down picture of the world square x, z in [-32, 32] m; 1.0 is fully open floor.
const float LIGHTMAP_HALF_EXTENT = 32.0;
// Looked up just off the surface so walls read the light of the floor in front of them.
const float LIGHTMAP_NUDGE = 0.05;
const float LIGHTMAP_GAIN = 0.95;
const float AMBIENT_FLOOR = 0.04;

void main() {
    vec3 n = normalize(worldNormal);
    if (draw_normals) {
        fragColor = vec4(n * 0.5 + 0.5, 1.0);
        return;
    }

    if (useVideoTexture) {
        // A screen emits its picture: brightness 2 shows the frame at its own colours. A thin dark
        // bezel (2.5% of the screen's width and height) frames it against the stone.
        vec2 border = min(texCoords, 1.0 - texCoords);
        if (min(border.x, border.y) < 0.025) {
            fragColor = vec4(0.04, 0.04, 0.045, 1.0);
            return;
        }
        vec3 video = texture(videoTexture, texCoords).rgb;
        fragColor = vec4(video * brightness * 0.5, 1.0);
        return;
    }

    // Eye position in world space from the rigid view matrix.
    vec3 eye = -transpose(mat3(view)) * view[3].xyz;
    vec3 toEye = eye - worldPosition;
    float eyeDistanceSquared = dot(toEye, toEye);
    float inverseEyeDistance = inversesqrt(max(eyeDistanceSquared, 1e-8));
    float eyeDistance = eyeDistanceSquared * inverseEyeDistance;
    vec3 v = toEye * inverseEyeDistance;
    // Thin surfaces (the roof's underside, planes) are lit on the side the player sees.
    if (dot(n, v) < 0.0) {
        n = -n;
    }

    vec3 albedo = texture(texture_diffuse1, texCoords).rgb;
    // Floor and roof share the walls' stone; worn, dusty flagstones below and sooty vaulting above
    // set them apart.
    if (n.y > 0.5) {
        albedo *= vec3(0.9, 0.82, 0.7);
    } else if (n.y < -0.5) {
        albedo *= vec3(0.5, 0.5, 0.55);
    }

    vec2 lightmapUv = ((worldPosition + n * LIGHTMAP_NUDGE).xz + LIGHTMAP_HALF_EXTENT) / (2.0 * LIGHTMAP_HALF_EXTENT);
    vec3 baked = texture(lightmapTexture, lightmapUv).rgb;
    // The baked lava glow is a strong orange; keep its brightness but only part of its saturation,
    // so the stone stays stone and the point lights paint the hot spots near the pools.
    baked = mix(vec3(max(baked.r, max(baked.g, baked.b))), baked, 0.5);
    // The map is flat, so walls get a little height cue: darker at their foot, a touch under the roof.
    float wall = 1.0 - abs(n.y);
    float heightShade = mix(1.0, mix(0.6, 1.0, smoothstep(0.0, 1.6, worldPosition.y)) *
                                     mix(1.0, 0.6, smoothstep(3.0, 6.0, worldPosition.y)), wall);
    vec3 light = baked * LIGHTMAP_GAIN * heightShade + AMBIENT_FLOOR;

    // The player's lamp: keeps near surfaces readable and gives depth in long corridors.
    float facing = max(dot(n, v), 0.0);
    light += vec3(0.4, 0.37, 0.3) * facing / (1.0 + 0.05 * eyeDistanceSquared);

    // Bright, saturated albedo (the brass key) gets metallic highlights; stone and wood stay matte.
    // Whole powers by repeated squaring: a software rasterizer evaluates pow() as exp2(y * log2(x)).
    float luminance = dot(albedo, vec3(0.299, 0.587, 0.114));
    float luminance2 = luminance * luminance;
    float shine = luminance2 * luminance2 * 3.0;
    float facing2 = facing * facing;
    float facing4 = facing2 * facing2;
    float facing8 = facing4 * facing4;
    vec3 specular = vec3(facing8 * facing8 * facing8) * 0.6 * shine;

    int count = min(numLights, MAX_POINT_LIGHTS);
    for (int i = 0; i < count; ++i) {
        vec3 toLight = pointL_position[i] - worldPosition;
        float distanceSquared = dot(toLight, toLight);
        float inverseDistance = inversesqrt(max(distanceSquared, 1e-8));
        float d = distanceSquared * inverseDistance;
        vec3 l = toLight * inverseDistance;
        vec3 k = pointL_attenuation[i];
        float attenuation = 1.0 / max(k.x + k.y * d + k.z * distanceSquared, 1e-4);
        light += pointL_color[i] * (max(dot(n, l), 0.0) * attenuation);
        vec3 halfway = l + v;
        float nDotH = max(dot(n, halfway), 0.0) * inversesqrt(max(dot(halfway, halfway), 1e-8));
        float h2 = nDotH * nDotH;
        float h4 = h2 * h2;
        float h8 = h4 * h4;
        float h16 = h8 * h8;
        specular += pointL_color[i] * (h16 * h16 * attenuation * shine);
    }

    vec3 colour = albedo * light + specular * mix(vec3(1.0), albedo, 0.6);
    // Distant corridors fade into the dark.
    float fog = 1.0 - exp(-max(eyeDistance - 6.0, 0.0) * 0.05);
    colour = mix(colour, vec3(0.02, 0.018, 0.015), fog);
    fragColor = vec4(colour, 1.0);
}
