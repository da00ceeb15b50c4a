#version 120
// The near surface of the node sphere along the ray through this fragment,
// with its true depth, lit as the Phong program lights the rest of the
// molecule: those of lights 0 to 3 the view has switched on (lightEnabled),
// colour material for ambient and diffuse.

varying vec3 eyeCentre;
varying float eyeRadius;
varying vec3 eyeCorner;

const int kLights = 4;
uniform float lightEnabled[kLights];

void main()
{
    vec3 ray = normalize(eyeCorner);
    float along = dot(ray, eyeCentre);
    // From the centre's closest point on the ray, not from the eye: the
    // difference of two large squares would lose the sphere's edge.
    vec3 offAxis = eyeCentre - along * ray;
    float inside = eyeRadius * eyeRadius - dot(offAxis, offAxis);
    if (inside < 0.0)
        discard;
    vec3 eyePosition = ray * (along - sqrt(inside));
    vec3 normal = (eyePosition - eyeCentre) / eyeRadius;
    vec4 clip = gl_ProjectionMatrix * vec4(eyePosition, 1.0);
    gl_FragDepth = 0.5 * (gl_DepthRange.diff * clip.z / clip.w + gl_DepthRange.near + gl_DepthRange.far);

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
