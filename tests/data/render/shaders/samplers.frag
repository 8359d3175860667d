#version 430 core
// Reads every sampler a mesh may set, so none is optimised away.
uniform sampler2D texture_diffuse1;
uniform sampler2D texture_diffuse2;
uniform sampler2D texture_specular1;
uniform sampler2D texture_normal1;
uniform sampler2D texture_height1;
out vec4 color;
void main() {
    vec2 uv = vec2(0.5);
    color = texture(texture_diffuse1, uv) + texture(texture_diffuse2, uv) + texture(texture_specular1, uv) +
            texture(texture_normal1, uv) + texture(texture_height1, uv);
}
