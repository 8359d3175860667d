#version 430 core
// Sums every light uniform so that all stay active.
const int maxLights = 8;
uniform int numLights;
uniform vec3 pointL_color[maxLights];
uniform vec3 pointL_position[maxLights];
uniform vec3 pointL_attenuation[maxLights];
out vec4 color;
void main() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < numLights; ++i)
        sum += pointL_color[i] + pointL_position[i] + pointL_attenuation[i];
    color = vec4(sum, 1.0);
}
