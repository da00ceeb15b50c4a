#version 120
// Lights 0 to 3 as the fixed pipeline would light them, evaluated per
// fragment. Colour material is on for ambient and diffuse, so those follow
// the vertex colour; specular and shininess come from the front material.
// A shader cannot see which lights are switched on: the view passes that in
// lightEnabled (1.0 on, 0.0 off), and a light that is off adds nothing.

varying vec3 eyePosition;
varying vec3 eyeNormal;

const int kLights = 4;
uniform float lightEnabled[kLights];

void main()
{
    vec3 normal = normalize(eyeNormal);
    if (!gl_FrontFacing)
        normal = -normal;
    vec3 toEye = normalize(-eyePosition);
    vec4 material = gl_Color;
    vec4 colour = gl_FrontMaterial.emission + gl_LightModel.ambient * material;

    for (int i = 0; i < kLights; ++i) {
        if (lightEnabled[i] == 0.0)
            continue;
        vec4 position = gl_LightSource[i].position;
        vec3 toLight = position.xyz;
        float attenuation = 1.0;
        if (position.w != 0.0) {
            toLight = position.xyz - eyePosition;
            float d = length(toLight);
            attenuation = 1.0 / (gl_LightSource[i].constantAttenuation +
                                 gl_LightSource[i].linearAttenuation * d +
                                 gl_LightSource[i].quadraticAttenuation * d * d);
        }
        toLight = normalize(toLight);
        float diffuse = max(dot(normal, toLight), 0.0);
        float specular = 0.0;
        if (diffuse > 0.0) {
            float facing = max(dot(normal, normalize(toLight + toEye)), 0.0);
            if (facing > 0.0)
                specular = pow(facing, gl_FrontMaterial.shininess);
        }
        colour += attenuation * (gl_LightSource[i].ambient * material +
                                 gl_LightSource[i].diffuse * material * diffuse +
                                 gl_LightSource[i].specular * gl_FrontMaterial.specular * specular);
    }
    gl_FragColor = vec4(clamp(colour.rgb, 0.0, 1.0), material.a);
}
