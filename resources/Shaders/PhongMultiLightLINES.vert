#version 120
// Spring lines keep their own colour: the fixed pipeline draws them with
// lighting off, and a line has no surface normal to light.

void main()
{
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_Position = ftransform();
}
