#version 430 core

// Depth-only pre-pass: colour writes are masked off, so nothing is written here.

void main() {
}
