#version 430 core
out vec4 color;
void main() {
    color = vec4(1.0) // the missing semicolon is the point of this file
}
