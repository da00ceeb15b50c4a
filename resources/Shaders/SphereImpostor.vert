#version 120
// One node sphere from four corners that all carry its centre (the vertex),
// their corner and its radius (texture coordinate 0) and its colour. The
// corners span the square, facing the eye, that holds the sphere's outline
// under perspective; the fragment stage finds the sphere inside it.

varying vec3 eyeCentre;
varying float eyeRadius;
varying vec3 eyeCorner;

void main()
{
    eyeCentre = vec3(gl_ModelViewMatrix * gl_Vertex);
    eyeRadius = gl_MultiTexCoord0.z * length(gl_ModelViewMatrix[0].xyz);
    float d = length(eyeCentre);
    vec3 towards = eyeCentre / d;
    vec3 up = abs(towards.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 u = normalize(cross(up, towards));
    vec3 v = cross(towards, u);
    // The cone from the eye that touches the sphere meets the plane through
    // the centre in a circle of this radius.
    float outline = d > eyeRadius ? eyeRadius * d / sqrt(d * d - eyeRadius * eyeRadius) : 0.0;
    eyeCorner = eyeCentre + (gl_MultiTexCoord0.x * u + gl_MultiTexCoord0.y * v) * outline;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * vec4(eyeCorner, 1.0);
}
