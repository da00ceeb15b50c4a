#version 120
// Per-fragment lighting of the molecule from the fixed-function state the
// view sets: lights 0 to 3, colour material, the built-in matrices. The
// program sets no uniform or attribute of its own.

varying vec3 eyePosition;
varying vec3 eyeNormal;

void main()
{
    eyePosition = vec3(gl_ModelViewMatrix * gl_Vertex);
    eyeNormal = gl_NormalMatrix * gl_Normal;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_Position = ftransform();
}
