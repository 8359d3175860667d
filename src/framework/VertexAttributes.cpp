/*
 * Describes each listed attribute of the bound vertex array in turn. The pointer call is chosen by
 * type, and a divisor is added when one is given.
 */
#include "framework/VertexAttributes.h"

void setVertexAttributes(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    for (const VertexAttribute& attribute : attributes) {
        const void* offset = reinterpret_cast<const void*>(attribute.offset);
        glEnableVertexAttribArray(attribute.location);
        if (attribute.type == GL_FLOAT)
            glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                                  offset);
        else
            glVertexAttribIPointer(attribute.location, attribute.components, attribute.type, stride, offset);
        if (attribute.divisor != 0)
            glVertexAttribDivisor(attribute.location, attribute.divisor);
    }
}
