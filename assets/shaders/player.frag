#version 430 core

// Phong shading of the player's body under one fixed light from above. The material sends
// "materialCoefficients" = (ambient, diffuse, specular) weights and "specularAlpha", the exponent.

in vec3 worldPosition;
in vec3 worldNormal;

out vec4 color;

uniform vec3 camera_world;
uniform vec3 materialCoefficients;
uniform float specularAlpha;

const vec3 BODY_COLOR = vec3(0.25, 0.45, 0.8);
const vec3 LIGHT_DIRECTION = vec3(0.3, 1.0, 0.2); // towards the light, world space

void main() {
    vec3 n = normalize(worldNormal);
    vec3 l = normalize(LIGHT_DIRECTION);
    vec3 v = normalize(camera_world - worldPosition);
    vec3 r = reflect(-l, n);
    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(r, v), 0.0), specularAlpha) : 0.0;
    vec3 shade = BODY_COLOR * (materialCoefficients.x + materialCoefficients.y * diffuse) +
                 vec3(materialCoefficients.z * specular);
    color = vec4(shade, 1.0);
}
